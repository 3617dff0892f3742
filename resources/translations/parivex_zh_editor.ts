<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MarkdownView</name>
    <message>
        <source>NOTE: Current Qt version is lower than 5.14, so you can&apos;t preview Markdown for the time being.
</source>
        <translation>注意：当前 Qt 版本低于 5.14，暂时无法预览 Markdown。
</translation>
    </message>
</context>
<context>
    <name>MarkdownViewClass</name>
    <message>
        <source>MarkdownView</source>
        <translation>Markdown 预览</translation>
    </message>
</context>
<context>
    <name>OutputSelectLines</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>start line num error (num must be &gt;=1)</source>
        <translation>起始行号错误（行号必须 &gt;=1）</translation>
    </message>
    <message>
        <source>end line num error</source>
        <translation>结束行号错误</translation>
    </message>
    <message>
        <source>the maximum number of lines to the clipboard is 30000 !</source>
        <translation>复制到剪贴板的最大行数为 30000 ！</translation>
    </message>
    <message>
        <source>please select output filepath !</source>
        <translation>请选择输出文件路径！</translation>
    </message>
    <message>
        <source>Save Result As New File ...</source>
        <translation>将结果另存为新文件 ...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All types(*.*)</source>
        <translation>文本文件 (*.txt);;所有类型(*.*)</translation>
    </message>
    <message>
        <source>exceed max</source>
        <translation>超出上限</translation>
    </message>
    <message>
        <source>The maximum limit is 30000 lines!</source>
        <translation>最多只能选择 30000 行！</translation>
    </message>
</context>
<context>
    <name>OutputSelectLinesClass</name>
    <message>
        <source>OutputSelectLines</source>
        <translation>输出选中行</translation>
    </message>
    <message>
        <source>Output lines to file</source>
        <translation>输出行到文件</translation>
    </message>
    <message>
        <source>Start line num:</source>
        <translation>起始行号：</translation>
    </message>
    <message>
        <source>End line num:</source>
        <translation>结束行号：</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>输出文件：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Select Lines</source>
        <translation>选择行</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>复制到剪贴板</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>PrintFormatSetClass</name>
    <message>
        <source>PrintFormatSet</source>
        <translation>打印格式设置</translation>
    </message>
    <message>
        <source>Print Format</source>
        <translation>打印格式</translation>
    </message>
    <message>
        <source>show line num</source>
        <translation>显示行号</translation>
    </message>
    <message>
        <source>put it down in black and white</source>
        <translation>黑白打印</translation>
    </message>
    <message>
        <source>mintain the color of the current page (color printing)</source>
        <translation>保持当前页面的颜色（彩色打印）</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Text Mode</source>
        <translation>文本模式</translation>
    </message>
    <message>
        <source>Hex ReadOnly Mode</source>
        <translation>十六进制只读模式</translation>
    </message>
    <message>
        <source>Big Text ReadOnly Mode</source>
        <translation>大文本只读模式</translation>
    </message>
    <message>
        <source>Big Text ReadWrite Mode</source>
        <translation>大文本读写模式</translation>
    </message>
    <message>
        <source>Super Big Text ReadOnly Mode</source>
        <translation>超大文本只读模式</translation>
    </message>
    <message>
        <source>Super Big Text ReadWrite Mode</source>
        <translation>超大文本读写模式</translation>
    </message>
    <message>
        <source>Text ReadOnly Mode</source>
        <translation>文本只读模式</translation>
    </message>
    <message>
        <source>Text Cache Mode</source>
        <translation>文本缓存模式</translation>
    </message>
    <message>
        <source>Quick Text ReadOnly Mode</source>
        <translation>快速文本只读模式</translation>
    </message>
    <message>
        <source>Quick Text ReadWrite Mode</source>
        <translation>快速文本读写模式</translation>
    </message>
    <message>
        <source>File Mode</source>
        <translation>文件模式</translation>
    </message>
</context>
<context>
    <name>ScintillaEditView</name>
    <message>
        <source>mark with color</source>
        <translation>颜色标记</translation>
    </message>
    <message>
        <source>Color %1</source>
        <translation>颜色 %1</translation>
    </message>
    <message>
        <source>Clear Select</source>
        <translation>清除选中</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示文件</translation>
    </message>
    <message>
        <source>Display blank chars</source>
        <translation>显示空白字符</translation>
    </message>
    <message>
        <source>Display Non Prints chars</source>
        <translation>显示不可打印字符</translation>
    </message>
    <message>
        <source>Space replacement tab</source>
        <translation>用空格替换制表符</translation>
    </message>
    <message>
        <source>Wrap by word</source>
        <translation>按单词换行</translation>
    </message>
    <message>
        <source>Wrap by character</source>
        <translation>按字符换行</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>ClearAll BookMark</source>
        <translation>清除全部书签</translation>
    </message>
    <message>
        <source>Add/Del line comment</source>
        <translation>添加/删除行注释</translation>
    </message>
    <message>
        <source>Add Block comment</source>
        <translation>添加块注释</translation>
    </message>
    <message>
        <source>Del Block comment</source>
        <translation>删除块注释</translation>
    </message>
    <message>
        <source>Text to Html</source>
        <translation>文本转为 Html</translation>
    </message>
    <message>
        <source>Word Count</source>
        <translation>字数统计</translation>
    </message>
    <message>
        <source>Select Line or output to file</source>
        <translation>选择行或输出到文件</translation>
    </message>
    <message>
        <source>Fold or UnFold</source>
        <translation>折叠或展开</translation>
    </message>
    <message>
        <source>UnFold</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>折叠</translation>
    </message>
    <message>
        <source>Goto Block</source>
        <translation>跳转到块</translation>
    </message>
    <message>
        <source>User defined right-click menu</source>
        <translation>自定义右键菜单</translation>
    </message>
    <message>
        <source>Current Select Word Nums is %1 . 
Line nums is %2 . 
Space nums is %3, Non-space is %4 .</source>
        <translation>当前选中的字数为 %1 。
行数为 %2 。
空白字符数为 %3，非空白字符数为 %4 。</translation>
    </message>
    <message>
        <source>Current Doc Word Nums is %1 . 
Line nums is %2 . 
Space nums is %3, Non-space is %4 .</source>
        <translation>当前文档的字数为 %1 。
行数为 %2 。
空白字符数为 %3，非空白字符数为 %4 。</translation>
    </message>
    <message>
        <source>Word Nums</source>
        <translation>字数</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Open File %1 failed !</source>
        <translation>打开文件 %1 失败！</translation>
    </message>
    <message>
        <source>The output file %1 is the file of the document itself, please choose another file !</source>
        <translation>输出文件 %1 就是文档本身的文件，请选择其他文件！</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>The file %1 already exists. Do you want to overwrite it?</source>
        <translation>文件 %1 已存在。是否覆盖它？</translation>
    </message>
    <message>
        <source>Create output File %1 failed !</source>
        <translation>创建输出文件 %1 失败！</translation>
    </message>
    <message>
        <source>Read File %1 failed : %2</source>
        <translation>读取文件 %1 失败：%2</translation>
    </message>
    <message>
        <source>Write output File %1 failed : %2</source>
        <translation>写入输出文件 %1 失败：%2</translation>
    </message>
    <message>
        <source>Save line %1 - %2 to file %3 finished !</source>
        <translation>已将第 %1 - %2 行保存到文件 %3 ！</translation>
    </message>
    <message>
        <source>Copy line %1 - %2 to clipboard finished !</source>
        <translation>已将第 %1 - %2 行复制到剪贴板！</translation>
    </message>
    <message>
        <source>Block Num:(0-%1)</source>
        <translation>块号：(0-%1)</translation>
    </message>
</context>
<context>
    <name>UserDefineMenu</name>
    <message>
        <source>Insert menu separator line</source>
        <translation>插入菜单分隔线</translation>
    </message>
    <message>
        <source>Show File in Explorer</source>
        <translation>在文件管理器中显示文件</translation>
    </message>
    <message>
        <source>mark with color</source>
        <translation>颜色标记</translation>
    </message>
    <message>
        <source>Display blank chars</source>
        <translation>显示空白字符</translation>
    </message>
    <message>
        <source>Display Non Prints chars</source>
        <translation>显示不可打印字符</translation>
    </message>
    <message>
        <source>Space replacement tab</source>
        <translation>空格替换制表符</translation>
    </message>
    <message>
        <source>Wrap by word or char</source>
        <translation>按单词或字符换行</translation>
    </message>
    <message>
        <source>Insert Date</source>
        <translation>插入日期</translation>
    </message>
    <message>
        <source>ClearAll BookMark</source>
        <translation>清除所有书签</translation>
    </message>
    <message>
        <source>Add Del Comment</source>
        <translation>添加/删除注释</translation>
    </message>
    <message>
        <source>Text to Html</source>
        <translation>文本转 Html</translation>
    </message>
    <message>
        <source>Word Count</source>
        <translation>字数统计</translation>
    </message>
    <message>
        <source>Select Line or output to file</source>
        <translation>选择行或输出到文件</translation>
    </message>
    <message>
        <source>Fold or unfold hierarchy</source>
        <translation>折叠或展开层级</translation>
    </message>
    <message>
        <source>show tarnis console</source>
        <translation>显示 tarnis 控制台</translation>
    </message>
    <message>
        <source>Please select an left item !</source>
        <translation>请选择一个左侧的项！</translation>
    </message>
    <message>
        <source>Please select an right item !</source>
        <translation>请选择一个右侧的项！</translation>
    </message>
</context>
<context>
    <name>UserDefineMenuClass</name>
    <message>
        <source>UserDefineMenu</source>
        <translation>自定义右键菜单</translation>
    </message>
    <message>
        <source>All functions</source>
        <translation>所有功能</translation>
    </message>
    <message>
        <source>User Selected functions</source>
        <translation>已选的功能</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
</context>
</TS>
